/*
 * Returns the stored key word if TextCipher accepts it, otherwise the default with usable false.
 */
#include "shell/CipherKeySetting.h"

#include "net/TextCipher.h"
#include "platform/SettingsStore.h"

std::string CipherKeySetting::Read(SettingsStore& settings, bool& usable) {
    const std::string key = settings.GetText(kSection, kKey, TextCipher::kDefaultKey);
    usable = TextCipher::IsUsableKey(key);
    return usable ? key : TextCipher::kDefaultKey;
}
