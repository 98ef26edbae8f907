// Writes save files for the fuzz corpus: nrbf_fuzz_seed DIR writes DIR/gamedata-*.bin.

#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/GameData.h"

namespace {

// A failed open also ends in false, because the stream keeps its error state through the write.
bool WriteSeed(const std::string& path, const GameData& data) {
    std::vector<std::uint8_t> bytes = SerializeGameData(data);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nrbf_fuzz_seed DIR\n");
        return 2;
    }
    std::string folder = argv[1];
    // A second seed with changed flags and numbers and an emptied achievement list gives the
    // fuzzer another record to start from.
    GameData played;
    played.setIsMusicOn(false);
    played.setSelectedRunner(3);
    played.setNoOfAsa(15000);
    played.setHighScore(987);
    played.setRunners({true, true, false, true, false, false});
    played.setAchievements({});
    played.setUpgradeLevelCoconut(5);
    // The second file is written only if the first succeeded. The folder has to exist already,
    // since an output stream does not create it.
    bool written = WriteSeed(folder + "/gamedata-first-run.bin", GameData()) &&
                   WriteSeed(folder + "/gamedata-played.bin", played);
    if (!written) std::fprintf(stderr, "nrbf_fuzz_seed: cannot write to %s\n", folder.c_str());
    return written ? 0 : 1;
}
