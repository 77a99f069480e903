// Data files of res/ reach the program by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/resources.h"

// Checks that the list of embedded names and the two ways of looking one up agree, and that the
// content is that of the file.
TEST(EmbeddedResources, FilesAreFoundByTheirNameBelowRes) {
    const auto names = EmbeddedResourceNames();
    for (const char* name : {"ribbon.txt", "region_codes.txt", "controller_type_codes.txt",
                             "controller_type_names.txt"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        // Asserted because the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(FindEmbeddedResource(name).has_value()) << name;
        EXPECT_EQ(EmbeddedResource(name), *FindEmbeddedResource(name));
    }
    // The bytes are the file's, first line included.
    EXPECT_EQ(EmbeddedResource("region_codes.txt").substr(0, 1), "#");
    EXPECT_NE(EmbeddedResource("region_codes.txt").find("\nAHHF-\n"), std::string_view::npos);
}

TEST(EmbeddedResources, AnUnknownNameIsReported) {
    // The same unknown name gives an empty optional here but an exception below.
    EXPECT_FALSE(FindEmbeddedResource("nothing.txt").has_value());
    EXPECT_THROW(EmbeddedResource("nothing.txt"), std::out_of_range);
}
