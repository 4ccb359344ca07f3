// NetC's event texts: whatever arrives, the approval parser answers without fault, and a valid
// approval always carries a finite, positive amount.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/net_c_approval.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const seabed::NetCApproval approval = seabed::ParseNetCApproval(text);
    if (approval.kind == seabed::NetCApproval::Kind::Valid &&
        (!std::isfinite(approval.amount) || approval.amount <= 0))
        std::abort();
    return 0;
}
