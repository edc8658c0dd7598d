// The sparse Cholesky library (CHOLMOD) behind the section forward solution
// is loaded when the first factorisation needs it, not when a program starts:
// the programs and commands that never invert a section (`vesk plot`, most
// `vesk` commands, the window until its first section inversion) do not pay
// for loading it and the dozen libraries it brings (BLAS, LAPACK, METIS, the
// OpenMP and Fortran run-times).
#pragma once

#include <string>

namespace inversion {

// The file the library is loaded from (its soname).
extern const char *const CholmodLibraryName;

// Loads the library named (it stays loaded) and finds every function the
// solver calls in it; throws std::runtime_error naming the library, and the
// function when one is missing, when either fails.
void CheckCholmodLibrary(const std::string &library);

} // namespace inversion
