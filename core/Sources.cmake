# The core's sources, relative to this folder: its own library and the fuzz targets' build both
# take them from here.
set(merniks_core_sources
    Tax.cpp
    NumberScanner.cpp
    NearestDouble.cpp
    Money.cpp
    FixedText.cpp
    Percent.cpp
)
