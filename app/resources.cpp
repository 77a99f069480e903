/*
 * Turns a failed resource lookup into an exception whose message names the missing resource.
 */
#include "app/resources.h"

#include <stdexcept>
#include <string>

std::string_view EmbeddedResource(std::string_view name) {
    if (auto bytes = FindEmbeddedResource(name)) {
        return *bytes;
    }
    throw std::out_of_range("no embedded resource named \"" + std::string(name) + "\"");
}
