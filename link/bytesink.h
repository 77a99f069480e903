#pragma once
// Where outgoing frames go: the serial port in the program, a recorder in tests.
#include <cstddef>
#include <cstdint>

class IByteSink {
  public:
    virtual ~IByteSink() = default;
    // Hands one whole block to the line. The sink copies the bytes, so the
    // caller may reuse its buffer as soon as this returns. Returns false when
    // the block was refused (port closed, block too long).
    virtual bool SendBlock(const uint8_t* data, size_t length) = 0;
};
