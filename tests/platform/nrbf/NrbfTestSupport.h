#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf::test {

/// The names of the four streams that .NET's own serialiser wrote.
inline constexpr std::string_view LINK_AREA =
    "dotnet-winforms_SerializableTypesTests_ClassicLinkArea.bin";
inline constexpr std::string_view PADDING =
    "dotnet-winforms_SerializableTypesTests_ClassicPadding.bin";
inline constexpr std::string_view AX_HOST_STATE =
    "dotnet-winforms_SerializableTypesTests_ClassicAxHostState.bin";
inline constexpr std::string_view LIST_VIEW_ITEM =
    "dotnet-winforms_SerializableTypesTests_ClassicListViewItem.bin";
inline constexpr std::string_view REFERENCE_STREAMS[] = {LINK_AREA, PADDING, AX_HOST_STATE,
                                                         LIST_VIEW_ITEM};

/// The bytes of one reference stream. A missing file ends the test with "missing fixture PATH"
/// (thrown, so that no parse error of an empty stream stands in for it).
inline std::vector<std::uint8_t> LoadReferenceStream(std::string_view name) {
    const std::string path = std::string(NRBF_REFERENCE_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Builds a byte string field by field, for streams the writer cannot (or must not) make.
struct ByteBuilder {
    std::vector<std::uint8_t> bytes;

    ByteBuilder& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    ByteBuilder& Int32(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        }
        return *this;
    }
    /// A short string: one length byte, then the characters.
    ByteBuilder& String(std::string_view text) {
        Byte(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// The header of a stream whose root object has id 1.
    ByteBuilder& Header() { return Byte(0x00).Int32(1).Int32(-1).Int32(1).Int32(0); }
    /// A BinaryObjectString record.
    ByteBuilder& ObjectString(std::int32_t id, std::string_view text) {
        return Byte(0x06).Int32(id).String(text);
    }
    /// BinaryLibrary 2, "L".
    ByteBuilder& Library() { return Byte(0x0C).Int32(2).String("L"); }
};

}  // namespace nrbf::test
