#pragma once
// NetC's reward approval, "REWARDAPPROVEDINFO|<amount>|<currency>", read from its event text.
// Kept apart from NetC_Vesk so the parser can be tested and fuzzed on its own.
#include <string>
#include <string_view>

namespace seabed {

struct NetCApproval {
    enum class Kind {
        NotApproval,  // some other event: "xREWARDAPPROVEDINFO" is not one
        Valid,        // exactly three fields and a finite, positive decimal amount
        Malformed,    // the approval marker, but not the form above: pays nothing
    };
    Kind kind = Kind::NotApproval;
    double amount = 0;
    std::string problem;  // why a malformed approval pays nothing, for the log
};

inline constexpr std::string_view kRewardApprovalMarker = "REWARDAPPROVEDINFO";

NetCApproval ParseNetCApproval(std::string_view text);

}  // namespace seabed
