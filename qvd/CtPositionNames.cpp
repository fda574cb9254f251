/*
 * Builds the 60 CT position texts on the first call and hands every caller a reference to the same
 * static array: five main-feed names, then numbered module, large and spare names, then "Not
 * Configured".
 */
#include "CtPositionNames.h"

namespace {

std::array<std::string, kCtPositionNameCount> BuildNames()
{
    std::array<std::string, kCtPositionNameCount> names;
    const char* feed[] = {"Panel X", "Panel Y", "Panel Z", "Panel N", "Panel G"};
    for (int k = 0; k < 5; ++k)
        names[k] = feed[k];
    // Numbering starts at 1: index 5 is "Module 1" and 46 is "Module 42"; likewise 47 is "Large 1"
    // and 56 is "Spare 1".
    for (int k = 5; k <= 46; ++k)
        names[k] = "Module " + std::to_string(k - 4);
    for (int k = 47; k <= 55; ++k)
        names[k] = "Large " + std::to_string(k - 46);
    for (int k = 56; k <= 58; ++k)
        names[k] = "Spare " + std::to_string(k - 55);
    names[59] = "Not Configured";
    return names;
}

} // namespace

const std::array<std::string, kCtPositionNameCount>& CtPositionNames()
{
    // Built on first use, so static objects elsewhere may already ask for it.
    static const std::array<std::string, kCtPositionNameCount> names = BuildNames();
    return names;
}
