// The match password never travels: the host sends a fresh random nonce, the
// joining machine answers with SHA-256 over the nonce and the password, and
// the host compares that with its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "net/message.h"

namespace dedaru::net {

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes);

std::array<std::uint8_t, kProofBytes> passwordProof(const std::array<std::uint8_t, kNonceBytes>& nonce,
                                                    std::string_view password);

// A nonce from the system's random source (/dev/urandom).
std::array<std::uint8_t, kNonceBytes> freshNonce();

// Compares without stopping at the first difference.
bool sameProof(const std::array<std::uint8_t, kProofBytes>& a, const std::array<std::uint8_t, kProofBytes>& b);

}  // namespace dedaru::net
