// Makes the fuzz targets' seed corpora: the shipped data set's files of each
// reader's kind, and files the project's own writers make (pictures, sounds,
// a pack, a pack appended to a program, the registry's hive files, and the
// save files the game writes).
//
//   fuzz_seed_writer DATA_FOLDER SEED_FOLDER

#include "engine/core/Config.h"
#include "framework/persistence/HighScoresTable.h"
#include "framework/sound/SoundVolumes.h"
#include "game/persistence/Profile.h"
#include "game/persistence/ProfileManager.h"
#include "tests/fuzz/FileBundle.h"
#include "tests/support/SaveFolder.h"
#include "tools/ImageWriter.h"
#include "tools/PackWriter.h"
#include "tools/SoundWriter.h"
#include "tests/support/FixedVolumes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The target names the seed subfolder the matching files are copied into.
struct Rule {
    const char* target;
    // Matched against the lower-case path below the data folder, '/' between folders.
    const char* pattern;
};

// One path can match several rules and is copied once for each. For example,
// "ui/windows/faders.xml" goes to XMLParser, GUIToolManager and Faders. The lookahead in
// Environment keeps out "environment/citadel_resources.xml", which still goes to XMLParser and
// DataKeeper.
const Rule kRules[] = {
    {"XMLParser", R"(.*\.xml)"},
    {"DataKeeper", R"(.*resources.*\.xml)"},
    {"GUITextTool", R"(ui/texts/.*\.xml)"},
    {"GUIToolManager", R"(ui/windows/.*\.xml)"},
    {"Faders", R"(ui/windows/faders\.xml)"},
    {"GUIFontTool", R"(ui/fonts/.*\.xml)"},
    {"GUIFont", R"(.*\.fnt)"},
    {"LevelManager", R"(levels/levels\.xml)"},
    {"GameLogicData", R"(game_objects/blocks/[^/]*\.xml)"},
    {"LevelGeometryReader", R"(.*\.tkg)"},
    {"GameField", R"(.*\.tkf)"},
    {"GUIStageMap", R"(.*\.gmf)"},
    {"Lighting", R"(environment/lighting/.*)"},
    {"Environment", R"(environment/(?!.*resources)[^/]*\.xml)"},
    {"GUIBackground", R"(ui/background/background\.xml)"},
    {"ModelFile", R"(.*\.mlf)"},
    {"ShaderManager", R"(.*\.srf)"},
    {"ParticleSystemManager", R"(.*\.psf)"},
    {"ImageBMP", R"(.*\.bmp)"},
    {"ImageTGA", R"(.*\.tga)"},
    {"ImageJPEG", R"(.*\.jpg)"},
    {"SoundFileReaderWAV", R"(.*\.wav)"},
    {"SoundFileReaderOGG", R"(.*\.ogg)"},
    {"PackFile", R"(.*\.pak)"},
};

// libFuzzer's inputs stay below this; larger files would only be cut.
constexpr std::uintmax_t kMaxSeedBytes = 1 << 20;

// Creates the parent folders first, then writes the bytes in binary mode, so "\r\n" and zero bytes
// land unchanged.
void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Turns a relative path such as "ui/texts/en.xml" into "ui_texts_en.xml", so that every copy sits
// directly in its target folder.
std::string Flat(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '_');
    return path;
}

void CopyShipped(const fs::path& data, const fs::path& seeds)
{
    // Each pattern is compiled once, before the walk, not once for every file.
    std::vector<std::pair<std::string, std::regex>> rules;
    for (const Rule& rule : kRules)
        rules.emplace_back(rule.target, std::regex(rule.pattern, std::regex::ECMAScript));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        // Files above 1 << 20 bytes (1,048,576) are skipped whole.
        if (!entry.is_regular_file() || entry.file_size() > kMaxSeedBytes)
            continue;
        // generic_string gives '/' between folders on every platform, as the patterns expect.
        // Lowering the path at the next line makes the matching ignore case.
        std::string relative = fs::relative(entry.path(), data).generic_string();
        std::transform(relative.begin(), relative.end(), relative.begin(), ::tolower);
        for (const auto& [target, pattern] : rules)
            if (std::regex_match(relative, pattern))
                fs::copy_file(entry.path(), seeds / target / Flat(relative), fs::copy_options::overwrite_existing);
    }
}

void WriteMedia(const fs::path& seeds)
{
    // A 4 by 4 picture at four bytes a pixel is 64 bytes, all 0x80. The same buffer feeds every
    // picture writer below.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0x80);
    Write(seeds / "ImageBMP" / "writer-24.bmp", Tools::BmpFile(4, 4, 24, pixels));
    Write(seeds / "ImageBMP" / "writer-32.bmp", Tools::BmpFile(4, 4, 32, pixels));
    Tools::TgaHeader header;
    header.width = 4;
    header.height = 4;
    Write(seeds / "ImageTGA" / "writer-24.tga", Tools::TgaFile(header, pixels));
    Write(seeds / "ImageJPEG" / "writer-grey.jpg", Tools::JpegFile(4, 4, 1, pixels));
    Write(seeds / "ImageJPEG" / "writer-colour.jpg", Tools::JpegFile(4, 4, 3, pixels));
    // 256 samples of one channel, each 1000, at 22050 a second. The WAV and OGG seeds are made
    // from the same samples.
    const std::vector<std::int16_t> samples(256, 1000);
    Write(seeds / "SoundFileReaderWAV" / "writer.wav", Tools::MakeWav(1, 22050, 16, Tools::Pcm16(samples)));
    Write(seeds / "SoundFileReaderOGG" / "writer.ogg", Tools::EncodeOgg(1, 22050, samples));
}

// The save files as the game writes them for a player who has played.
void WriteSaves(const fs::path& seeds)
{
    Testing::SaveFolder save;
    const GameFramework::FileServices services{save.Log(), save.Files()};
    Testing::FixedVolumes volumes;
    std::string profile;
    {
        Tamrisk::ProfileManager manager(services, &volumes, save.User());
        GameFramework::ProfileBase* anna = manager.AddProfile(L"Anna");
        manager.AddProfile(L"Bob");
        // Anna is made current, so the list written out names a current player.
        manager.SetCurrentProfile(anna, Tamrisk::ProfileManager::ListSaving::kSaveFile);
        manager.SubmitLevelTime({0, 0}, L"Anna", 0, 12.5f);
        manager.SubmitLevelTime({0, 1}, L"Anna", 0, 40.0f);
        // Anna gets a result of her own as well as the two list records, so the profile file holds
        // a level result.
        anna->AddLevelResult({0, {0, 0}, 12.5f});
        anna->Save();
        profile = save.Read("profiles\\" + anna->GetFileName());
        // The bundle holds Anna's file, Bob's file renamed bob.prf, and Anna's bytes again as
        // copy.prf. The folder reader thus starts from two files with equal bytes.
        Write(seeds / "ProfilesFolder" / "writer-two-players",
              Fuzzing::MakeBundleOf({{anna->GetFileName(), profile},
                                     {"bob.prf", save.Read("profiles\\" + manager.GetProfile(L"Bob")->GetFileName())},
                                     {"copy.prf", profile}}));
    }
    // The same profile bytes seed both the Profile and the VersionedHeader targets.
    Write(seeds / "Profile" / "writer.prf", profile);
    Write(seeds / "VersionedHeader" / "writer.prf", profile);
    // Read after the manager's block has closed, so it holds whatever the manager had written by
    // then.
    Write(seeds / "ProfileManager" / "writer.pmf", save.Read("profiles.pmf"));
    GameFramework::HighScoresTable table(services, 10, save.User());
    table.AddScore(L"Anna", 0, 300);
    table.AddScore(L"Bob", 1, 200);
    // Anna gets a second score with the same second argument, so the table seed holds repeated
    // entries for one name.
    table.AddScore(L"Anna", 0, 100);
    Write(seeds / "HighScoresTable" / "writer.hsf", save.Read(GameFramework::HighScoresTable::kFileName));
    // Default settings with the folder pointed at the save folder. Saving writes Halvard.ini
    // there.
    Halvard::ConfigSettings settings;
    settings.folder = save.User();
    Halvard::Config config(save.Log(), save.Files(), settings);
    config.Save();
    Write(seeds / "Config" / "writer.ini", save.Read("Halvard.ini"));
}

void WritePack(const fs::path& data, const fs::path& seeds)
{
    fs::create_directories(seeds / "PackFile");
    Tools::WritePackFile(data / "levels", seeds / "PackFile" / "writer-levels.pak");
    Tools::WritePackFile(data / "ui" / "texts", seeds / "PackFile" / "writer-texts.pak");
    // BuildAppendedPack gives a byte vector, and Write takes a string, so the bytes are copied
    // into one.
    const auto appended = [&](const fs::path& folder) {
        const std::vector<std::uint8_t> bytes = Tools::BuildAppendedPack(Tools::CollectEntries(folder));
        return std::string(bytes.begin(), bytes.end());
    };
    Write(seeds / "AppendedPack" / "writer-levels.bin", appended(data / "levels"));
    Write(seeds / "AppendedPack" / "writer-fonts.bin", appended(data / "ui" / "fonts"));
}

// The hives as an installer and a player's choice of language leave them,
// in the forms the reader takes: plain, quoted with escapes, typed data.
void WriteRegistry(const fs::path& seeds)
{
    // The machine hive uses "\r\n" endings, a comment line, quoted names and values, and a dword
    // value.
    const std::string machine = "; written by the installer\r\n"
                                "[SOFTWARE\\Quenbyworks\\Tamrisk]\r\n"
                                "\"InstallPath\"=\"/opt/games/tamrisk\"\r\n"
                                "\"Version\"=\"105\"\r\n"
                                "Count=dword:00000064\r\n";
    // The user hive uses "\n" endings, a lower-case key with a trailing backslash, spaces around
    // '=', the default name '@', escaped quotes and backslashes, hex data, and a second key with
    // its own Language.
    const std::string user = "[software\\quenbyworks\\tamrisk\\]\n"
                             "Language = ru\n"
                             "@=the default\n"
                             "\"Quoted Name\"=\"C:\\\\Games \\\"Tamrisk\\\"\"\n"
                             "Blob=hex:01,02\n"
                             "[SOFTWARE\\Other]\n"
                             "Language=en\n";
    Write(seeds / "Registry" / "writer-both-hives",
          Fuzzing::MakeBundleOf({{"registry-machine.ini", machine}, {"registry-user.ini", user}}));
    // An empty machine hive beside the same user hive.
    Write(seeds / "Registry" / "writer-user-hive-only",
          Fuzzing::MakeBundleOf({{"registry-machine.ini", ""}, {"registry-user.ini", user}}));
}

} // namespace

int main(int argc, char** argv)
{
    // Any other count of arguments prints the usage line and exits with status 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path seeds = argv[2];
    // Everything under SEED_FOLDER is deleted first, so no seed from an earlier run survives.
    fs::remove_all(seeds);
    // Each rule's folder is made here, before CopyShipped, because copy_file needs the folder to
    // exist.
    for (const Rule& rule : kRules)
        fs::create_directories(seeds / rule.target);
    CopyShipped(data, seeds);
    WriteMedia(seeds);
    WriteSaves(seeds);
    WritePack(data, seeds);
    WriteRegistry(seeds);
    return 0;
}
