#pragma once
// Overwrites memory that held a secret (a password on its way to the
// controller) so that it cannot be read back later; the stores are kept even
// when the buffer is dead right after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

void WipeSecret(void* data, size_t length);
// The whole capacity, then empty.
void WipeSecret(std::string& text);
void WipeSecret(std::vector<uint8_t>& bytes);
