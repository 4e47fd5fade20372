# merniks-calc's library sources, relative to this folder: its own build and the fuzz target's
# both take them from here.
set(merniks_calc_sources
    CalcOptions.cpp
    ConsoleText.cpp
    ReadReport.cpp
    RecordWriter.cpp
    CalcRun.cpp
)
