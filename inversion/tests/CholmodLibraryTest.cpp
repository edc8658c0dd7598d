#include "inversion/CholmodLibrary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace inversion {
namespace {

// What loading a library gives: nothing thrown (empty), or a message that
// names the library and, where one is missing, the function.
std::string LoadFailure(const std::string &library)
{
    try {
        CheckCholmodLibrary(library);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

TEST(CholmodLibrary, LoadsTheInstalledLibraryAndReportsAnUnusableOneByName)
{
    struct TCase {
        std::string Library;
        std::vector<std::string> Mentions; // empty: it loads
    };
    const TCase cases[] = {
        {CholmodLibraryName, {}},
        {"libcholmod-missing.so.0", {"libcholmod-missing.so.0"}},
        // A real library without the solver's functions.
        {"libm.so.6", {"libm.so.6", "cholmod_start"}},
    };
    for (const TCase &c : cases) {
        const std::string failure = LoadFailure(c.Library);
        if (c.Mentions.empty()) {
            EXPECT_EQ(failure, "") << c.Library;
            continue;
        }
        ASSERT_NE(failure, "") << c.Library << " loaded";
        for (const std::string &mention : c.Mentions)
            EXPECT_NE(failure.find(mention), std::string::npos) << failure;
    }
}

} // namespace
} // namespace inversion
