// The program's stand-ins for the library's error throws: each still throws, is caught as a
// std::exception like the library's own, and keeps the library's text.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

struct Throw {
    const char* Name;
    std::function<void()> Call;
    const char* TextPart; // nullptr: a standard exception with its own text
};

TEST(LibraryErrorsTest, EachThrowIsCaughtWithTheLibrarysText) {
    const std::vector<Throw> throws{
        {"string at", [] { (void)std::string("ab").at(5); }, "basic_string::at: __n (which is 5)"},
        {"string substr", [] { (void)std::string("ab").substr(3); },
         "basic_string::substr: __pos (which is 3) > this->size() (which is 2)"},
        {"string from null", [] { std::string s(static_cast<const char*>(nullptr)); }, "null"},
        {"vector reserve", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); },
         "vector::reserve"},
        {"string too long", [] { std::string().reserve(std::string().max_size() + 1); },
         "basic_string"},
        {"empty function", [] { std::function<void()>()(); }, nullptr},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.Name);
        try {
            t.Call();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            if (t.TextPart) {
                EXPECT_NE(std::strstr(e.what(), t.TextPart), nullptr) << e.what();
            }
        }
    }
}

TEST(LibraryErrorsTest, AllocationFailuresKeepTheirTypes) {
    volatile std::size_t huge = ~std::size_t{0} / 2;
    EXPECT_THROW((void)std::allocator<long double>().allocate(huge), std::bad_alloc);
    volatile int negative = -1;
    EXPECT_THROW(delete[] new int[negative], std::bad_array_new_length);
}

} // namespace
