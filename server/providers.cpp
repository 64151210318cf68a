/*
 * Decides whether a server role answers a provider name by looking the name up in two fixed lists:
 * one for the "central" role, and one for every other role. providerError turns a verdict other
 * than Served into its message.
 */
#include "providers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kCentral = {"dstpFind1", "dstpFind2", "dstpFind3"};
constexpr std::array<std::string_view, 10> kMember = {
    "dstpFind1", "dstpFind2", "dstpFind3", "dstpFind4", "dstpFind5",
    "dstpOpen1", "dstpOpen2", "dstpOpen3", "dstpOpenPic1", kServerDateProvider};

template <size_t N> bool contains(const std::array<std::string_view, N>& a, const std::string& p) {
    return std::find(a.begin(), a.end(), p) != a.end();
}

} // namespace

ProviderCheck checkProvider(const std::string& role, const std::string& provider) {
    bool central = contains(kCentral, provider), member = contains(kMember, provider);
    // The role picks the list; a name found only in the other list is OtherRole. For example, role
    // "central" with "dstpOpen1" is OtherRole.
    if (role == "central" ? central : member) return ProviderCheck::Served;
    return central || member ? ProviderCheck::OtherRole : ProviderCheck::Unknown;
}

std::string providerError(const std::string& role, const std::string& provider, ProviderCheck check) {
    if (check == ProviderCheck::OtherRole)
        return "provider " + provider + " is not served by the " + role + " server";
    return "unknown provider " + provider;
}
