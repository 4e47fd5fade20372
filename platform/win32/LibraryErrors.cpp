// The C++ library throws its logic and runtime errors with their text in a std::string, and the
// code behind that (two string implementations and what they pull in) is a quarter of the
// program. Nothing in the program catches these by type or reads their text: its barrier keeps
// and rethrows whatever comes, and the end is the quiet terminate. So here they unwind the same
// frames, carrying the library's text in a buffer of their own.
// Linked into the program (and its own test) only; the other tests keep the library's own.

#include <bits/functexcept.h>
#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError final : public std::exception {
public:
    explicit LibraryError(const char* what) noexcept { Append(what); }
    // The library's formats use only %s, %zu and %%: these alone, without the C library's
    // printf, whose floating-point code would come with it.
    LibraryError(const char* format, std::va_list arguments) noexcept {
        for (const char* c = format; *c != '\0' && Length < Last; ++c) {
            if (c[0] == '%' && c[1] == 's') {
                Append(va_arg(arguments, const char*));
                ++c;
            } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
                AppendNumber(va_arg(arguments, std::size_t));
                c += 2;
            } else if (c[0] == '%' && c[1] == '%') {
                Text[Length++] = '%';
                ++c;
            } else {
                Text[Length++] = *c;
            }
        }
        Text[Length] = '\0';
    }
    const char* what() const noexcept override { return Text; }

private:
    void Append(const char* text) noexcept {
        while (text != nullptr && *text != '\0' && Length < Last)
            Text[Length++] = *text++;
        Text[Length] = '\0';
    }
    void AppendNumber(std::size_t number) noexcept {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0 && Length < Last)
            Text[Length++] = digits[--count];
    }

    // Long enough for any of the library's messages; a longer one is cut, never overrun.
    static constexpr std::size_t Last = 255;
    char Text[Last + 1] = {};
    std::size_t Length = 0;
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw std::bad_exception();
}
void __throw_bad_alloc() {
    throw std::bad_alloc();
}
void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
void __throw_bad_cast() {
    throw std::bad_cast();
}
void __throw_bad_typeid() {
    throw std::bad_typeid();
}

void __throw_logic_error(const char* what) {
    throw LibraryError(what);
}
void __throw_domain_error(const char* what) {
    throw LibraryError(what);
}
void __throw_invalid_argument(const char* what) {
    throw LibraryError(what);
}
void __throw_length_error(const char* what) {
    throw LibraryError(what);
}
void __throw_out_of_range(const char* what) {
    throw LibraryError(what);
}
void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    LibraryError error(format, arguments);
    va_end(arguments);
    throw error;
}
void __throw_runtime_error(const char* what) {
    throw LibraryError(what);
}
void __throw_range_error(const char* what) {
    throw LibraryError(what);
}
void __throw_overflow_error(const char* what) {
    throw LibraryError(what);
}
void __throw_underflow_error(const char* what) {
    throw LibraryError(what);
}

} // namespace std
