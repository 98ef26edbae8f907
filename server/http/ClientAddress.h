#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace dld::server {

/// Finds the address of the client behind a request: the connection's peer, or, when that peer is
/// one of the trusted load balancers, the nearest address in "X-Forwarded-For" that is not one of
/// them. A client cannot pick its own address by sending the header itself.
class ClientAddress {
  public:
    /// Trusts the load balancers at `trustedProxies` (addresses as text; bad ones are ignored, the
    /// settings check them first).
    explicit ClientAddress(const std::vector<std::string>& trustedProxies);

    /// Returns the client's address as text for a request from `peer` carrying `forwardedFor` (the
    /// header's value, empty when absent).
    std::string Resolve(const boost::asio::ip::address& peer, std::string_view forwardedFor) const;

    /// Tells whether `text` is an IPv4 or IPv6 address.
    static bool IsAddress(std::string_view text);

  private:
    bool IsTrusted(const boost::asio::ip::address& address) const;

    std::vector<boost::asio::ip::address> trusted;
};

}  // namespace dld::server
