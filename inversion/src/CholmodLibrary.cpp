// The section solver's calls into CHOLMOD (made through Eigen's
// CholmodSupport) bind to the functions below, which load the library on
// their first use and forward to its own functions. They are hidden from the
// program's dynamic symbols, so the library's internal calls to the same
// names always reach the library itself, never these.
#include "inversion/CholmodLibrary.h"

#include <cholmod.h>
#include <dlfcn.h>

#include <stdexcept>

namespace inversion {

const char *const CholmodLibraryName = VESK_CHOLMOD_SONAME;

namespace {

// Every function of the library the solver calls.
struct TCholmodFunctions {
    decltype(&cholmod_start) Start = nullptr;
    decltype(&cholmod_finish) Finish = nullptr;
    decltype(&cholmod_analyze) Analyze = nullptr;
    decltype(&cholmod_factorize_p) FactorizeP = nullptr;
    decltype(&cholmod_solve) Solve = nullptr;
    decltype(&cholmod_free_dense) FreeDense = nullptr;
    decltype(&cholmod_free_factor) FreeFactor = nullptr;
};

// The library open with every function found. A library once loaded stays
// until the process ends: the OpenMP and Fortran run-times it brings keep
// memory of their own and are not made to be unloaded.
class TOpenedCholmod {
public:
    explicit TOpenedCholmod(const std::string &library)
    {
        FHandle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (FHandle == nullptr) {
            const char *reason = dlerror();
            throw std::runtime_error("cannot load the sparse solver library " + library + ": " +
                                     (reason ? reason : "unknown reason"));
        }
        try {
            Find(library, "cholmod_start", FFunctions.Start);
            Find(library, "cholmod_finish", FFunctions.Finish);
            Find(library, "cholmod_analyze", FFunctions.Analyze);
            Find(library, "cholmod_factorize_p", FFunctions.FactorizeP);
            Find(library, "cholmod_solve", FFunctions.Solve);
            Find(library, "cholmod_free_dense", FFunctions.FreeDense);
            Find(library, "cholmod_free_factor", FFunctions.FreeFactor);
        } catch (...) {
            dlclose(FHandle);
            throw;
        }
    }
    TOpenedCholmod(const TOpenedCholmod &) = delete;
    TOpenedCholmod &operator=(const TOpenedCholmod &) = delete;

    const TCholmodFunctions &Functions() const { return FFunctions; }

private:
    template <typename Function>
    void Find(const std::string &library, const char *name, Function &function)
    {
        void *address = dlsym(FHandle, name);
        if (address == nullptr)
            throw std::runtime_error("the sparse solver library " + library + " has no function " + name);
        function = reinterpret_cast<Function>(address);
    }

    void *FHandle = nullptr;
    TCholmodFunctions FFunctions;
};

// The installed library, loaded by the first call (once, whichever thread
// comes first); a failed load is tried again by the next call.
const TCholmodFunctions &Cholmod()
{
    static const TOpenedCholmod library(CholmodLibraryName);
    return library.Functions();
}

} // namespace

void CheckCholmodLibrary(const std::string &library)
{
    const TOpenedCholmod opened(library);
}

} // namespace inversion

// The names the solver calls. A missing library throws from cholmod_start,
// the first call of every factorisation object, so the failure reaches the
// caller of the section solution as an exception.
#define VESK_HIDDEN __attribute__((visibility("hidden")))

extern "C" {

VESK_HIDDEN int cholmod_start(cholmod_common *common)
{
    return inversion::Cholmod().Start(common);
}

VESK_HIDDEN int cholmod_finish(cholmod_common *common)
{
    return inversion::Cholmod().Finish(common);
}

VESK_HIDDEN cholmod_factor *cholmod_analyze(cholmod_sparse *a, cholmod_common *common)
{
    return inversion::Cholmod().Analyze(a, common);
}

VESK_HIDDEN int cholmod_factorize_p(cholmod_sparse *a, double beta[2], int *fset, size_t fsize, cholmod_factor *l,
                                    cholmod_common *common)
{
    return inversion::Cholmod().FactorizeP(a, beta, fset, fsize, l, common);
}

VESK_HIDDEN cholmod_dense *cholmod_solve(int system, cholmod_factor *l, cholmod_dense *b, cholmod_common *common)
{
    return inversion::Cholmod().Solve(system, l, b, common);
}

VESK_HIDDEN int cholmod_free_dense(cholmod_dense **x, cholmod_common *common)
{
    return inversion::Cholmod().FreeDense(x, common);
}

VESK_HIDDEN int cholmod_free_factor(cholmod_factor **l, cholmod_common *common)
{
    return inversion::Cholmod().FreeFactor(l, common);
}

} // extern "C"
