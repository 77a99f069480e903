#pragma once
// Keeps every block handed to the line, for byte-exact assertions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/bytesink.h"

class RecordingSink : public IByteSink {
  public:
    bool SendBlock(const uint8_t* data, size_t length) override {
        if (length > refuseLongerThan)
            return false;  // as a port refuses a block too long for its buffer
        blocks.emplace_back(data, data + length);
        return true;
    }
    std::vector<std::vector<uint8_t>> blocks;
    size_t refuseLongerThan = SIZE_MAX;
};
