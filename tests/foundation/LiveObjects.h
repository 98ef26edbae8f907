/*
 * Shared helpers for tests: a count of one component type over the engine's objects, and reading
 * and writing whole files as raw bytes.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"

// How many components of type T sit on objects that are alive and not on their way out.
template <class T>
int CountLive(const engine::Engine& core) {
    int count = 0;
    for (const auto& object : core.objects()) {
        if (object->isBeingDestroyed()) continue;
        for (const auto& component : object->components()) {
            // The cast also matches classes derived from T, and an object that carries two
            // matching components counts twice.
            if (dynamic_cast<T*>(component.get())) ++count;
        }
    }
    return count;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // An output stream creates the file but not its folder, so the folder has to exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
