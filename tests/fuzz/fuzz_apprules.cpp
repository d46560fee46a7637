// SPDX-License-Identifier: GPL-3.0-or-later
// setting/appRules.bin, the rules of profiles that follow the focused application, on any content.
#include "apprules.h"
#include "fuzzinput.h"

// Loads the fuzzed bytes as a rules file with five profiles, then aborts unless the rule count,
// the default profile, each rule's fields and one sample lookup stay within their bounds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file
        = FuzzInput::writeScratch(FuzzInput::bytes(data, size), QStringLiteral("appRules.bin"));
    constexpr int maxProfile = 5;
    AppRules rules(file, maxProfile);
    rules.load();
    FuzzInput::require(rules.rules().size() <= AppRules::maxRules);
    FuzzInput::require(rules.defaultProfile() >= 0 && rules.defaultProfile() < maxProfile);
    for (const AppRule &rule : rules.rules()) {
        FuzzInput::require(rule.profile >= 0 && rule.profile < maxProfile);
        FuzzInput::require(
            !rule.windowClass.isEmpty() && rule.windowClass.size() <= AppRules::maxClassLength);
    }
    // Unlike the default profile, a lookup may also answer -1, so -1 to 4 passes here.
    const int chosen = rules.profileFor(QStringLiteral("x"), QStringLiteral("y"));
    FuzzInput::require(chosen >= -1 && chosen < maxProfile);
    return 0;
}
