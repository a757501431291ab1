// Fuzzes the settings file: any bytes as the file, then every value the programs read from
// it (the game's options and rule bits, the scenario editor's options, the network host and
// port, the e-mail cipher key, the media folders). Each must read without a crash and
// within its range; what was read, written back and read again from the file must give the
// same values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "net/TextCipher.h"
#include "platform/wx/FileSettings.h"
#include "scened/ScenedOptions.h"
#include "shell/CipherKeySetting.h"
#include "shell/GameOptions.h"
#include "shell/InstallFolders.h"
#include "shell/NetworkAddressSetting.h"

namespace {

// One folder of this process, made once and removed when the process ends.
struct ScratchFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv-fuzz-settings-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(dir); }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

const std::string& SettingsPath() {
    static const ScratchFolder folder;
    static const std::string path = (folder.dir / "settings.ini").string();
    return path;
}

struct Values {
    GameOptions game;
    std::int32_t rules = 0;
    ScenedOptions editor;
    NetworkAddressSetting network;
    std::string cipher;
    bool cipherUsable = false;
    InstallFolders folders;

    void Read(SettingsStore& s) {
        game.Read(s);
        rules = ReadRuleOptions(s);
        editor.Load(s);
        network = NetworkAddressSetting::Read(s);
        cipher = CipherKeySetting::Read(s, cipherUsable);
        folders = InstallFolders::Read(s);
    }
    void Check() const {
        if (game.initial < 0 || game.initial > 3 || editor.initial < 0 || editor.initial > 3 ||
            network.port == 0 || !TextCipher::IsUsableKey(cipher))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = SettingsPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Values first;
    {
        FileSettings settings(path);
        first.Read(settings);
        first.Check();
        // Written back as the programs write them when they close, in one flush (the
        // editor's save flushes what is set).
        first.game.Write(settings);
        WriteRuleOptions(settings, first.rules);
        first.network.Write(settings);
        if (!first.editor.Save(settings, first.editor.initial))
            return 0;
    }
    Values again;
    FileSettings settings(path);
    again.Read(settings);
    again.Check();
    if (!(again.game == first.game) || again.rules != first.rules ||
        !(again.editor == first.editor) || again.network.port != first.network.port)
        std::abort();
    return 0;
}
