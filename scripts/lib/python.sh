# Sourced by the scripts and test scripts: the one Python they run. Debian's own (/usr/bin/python3), which
# has the modules they take from Debian's packages, unless LERUTAPHO_PYTHON names another; CMake's cache
# variable of the same name has the same default and passes its value to the tests.
python=${LERUTAPHO_PYTHON:-/usr/bin/python3}
