#include "server/http/ClientAddress.h"

#include <algorithm>
#include <optional>

#include "server/http/FieldText.h"

namespace dld::server {
namespace {

std::optional<boost::asio::ip::address> Parse(std::string_view text) {
    boost::system::error_code failure;
    auto address = boost::asio::ip::make_address(std::string(TrimBlanks(text)), failure);
    if (failure) {
        return std::nullopt;
    }
    // An IPv4 client reached over an IPv6 socket compares as its IPv4 self.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
    }
    return address;
}

}  // namespace

ClientAddress::ClientAddress(const std::vector<std::string>& trustedProxies) {
    for (const auto& text : trustedProxies) {
        if (auto address = Parse(text)) {
            trusted.push_back(*address);
        }
    }
}

bool ClientAddress::IsAddress(std::string_view text) {
    return Parse(text).has_value();
}

bool ClientAddress::IsTrusted(const boost::asio::ip::address& address) const {
    return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
}

std::string ClientAddress::Resolve(const boost::asio::ip::address& peer,
                                   std::string_view forwardedFor) const {
    auto client = Parse(peer.to_string()).value_or(peer);
    // Each proxy appends the address it heard from, so the list is read from its right end, past
    // our own proxies, to the first address that a proxy of ours vouches for.
    while (IsTrusted(client) && !forwardedFor.empty()) {
        auto comma = forwardedFor.rfind(',');
        auto last = comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
        forwardedFor =
            comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
        auto named = Parse(last);
        if (!named) {
            break;
        }
        client = *named;
    }
    return client.to_string();
}

}  // namespace dld::server
