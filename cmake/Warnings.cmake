# The warnings every target of ours compiles with; each CMake project of the tree includes this.
include_guard(GLOBAL)

add_library(merniks_warnings INTERFACE)
target_compile_options(merniks_warnings INTERFACE -Wall -Wextra -Wpedantic)
