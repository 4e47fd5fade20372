// The C++ runtime's default terminate handler prints the exception's demangled type, and its
// demangler is a quarter of the program's size; no one would see the text of a window program.
// Linked into each program, this one ends it at once, as abort() does.

#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
