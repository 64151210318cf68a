// Which providers each server role answers.
#pragma once

#include <string>

enum class ProviderCheck { Served, Unknown, OtherRole };

inline constexpr const char* kServerDateProvider = "dstpServerDate";
inline constexpr const char* kApplyProvider = "dstpOpen2";

ProviderCheck checkProvider(const std::string& role, const std::string& provider);
// The 404 text for a provider that is not Served.
std::string providerError(const std::string& role, const std::string& provider, ProviderCheck check);
