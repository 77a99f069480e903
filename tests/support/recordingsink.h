#pragma once
// Keeps every block handed to the line, for byte-exact assertions.
#include <cstdint>
#include <vector>

#include "link/bytesink.h"

class RecordingSink : public IByteSink {
  public:
    bool SendBlock(const uint8_t* data, size_t length) override {
        blocks.emplace_back(data, data + length);
        return true;
    }
    std::vector<std::vector<uint8_t>> blocks;
};
