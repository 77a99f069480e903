#include "link/wipe.h"

void WipeSecret(void* data, size_t length) {
    if (!data || length == 0)
        return;
    // A volatile pointer keeps the stores a plain memset of a dying buffer
    // may lose to the optimiser.
    volatile uint8_t* p = static_cast<volatile uint8_t*>(data);
    for (size_t i = 0; i < length; ++i) p[i] = 0;
}

void WipeSecret(std::string& text) {
    // Shorter texts assigned earlier may have left bytes behind the current end.
    text.resize(text.capacity());
    WipeSecret(text.data(), text.size());
    text.clear();
}

void WipeSecret(std::vector<uint8_t>& bytes) {
    bytes.resize(bytes.capacity());
    WipeSecret(bytes.data(), bytes.size());
    bytes.clear();
}
