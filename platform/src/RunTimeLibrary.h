// Libraries opened at run time, at their first use: SDL for the window,
// ncurses for the text screen in a terminal, chafa for the graphics
// terminal, cairo and pango for the PDF printer, giflib for GIF pictures,
// libpng for PNG files, inih for the settings file.
// Runs that need none of them (headless, the text terminal, no printing)
// neither load them nor the many libraries they bring, which keeps their
// start quick. Only the libraries' headers are used at build time.
//
// A library is a struct of function pointers made from a list of the
// functions used:
//
//   #define FOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooLibrary {
//       FOO_FUNCTIONS(MARBLEON_FUNCTION_POINTER)
//       void FindAll(plat::detail::SharedObjects& objects) { FOO_FUNCTIONS(MARBLEON_FIND_FUNCTION) }
//   };
//   const FooLibrary* foo = plat::detail::LoadLibrary<FooLibrary>({"libfoo.so.1"}, &why);
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace plat::detail {

#define MARBLEON_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#define MARBLEON_FIND_FUNCTION(name) objects.Find(#name, name);

// Shared objects opened by soname, in order; each function is looked up in
// them (and what they depend on) in that order.
class SharedObjects {
  public:
    explicit SharedObjects(std::initializer_list<const char*> sonames);
    template <typename Function>
    void Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
    }
    // Why a shared object or a function is missing, or "".
    const std::string& Failure() const { return failure_; }

  private:
    void* Symbol(const char* name);

    std::vector<void*> handles_;
    std::string failure_;
};

// The library with every function found, opened at the first call; null
// when a shared object or a function is missing, and *error then says why.
template <typename Library>
const Library* LoadLibrary(std::initializer_list<const char*> sonames, const char** error) {
    static Library library;
    static const std::string failure = [&] {
        SharedObjects objects(sonames);
        if (objects.Failure().empty()) library.FindAll(objects);
        return objects.Failure();
    }();
    if (failure.empty()) return &library;
    if (error) *error = failure.c_str();
    return nullptr;
}

// Says on standard error, once for each library, that `what` cannot be
// done and why.
void TellMissing(const char* what, const char* why);

// As LoadLibrary, for a library some files need: when it cannot be had,
// "PROGRAM: WHAT: WHY" is said once and null comes back every time.
template <typename Library>
const Library* LoadLibraryOrTell(std::initializer_list<const char*> sonames, const char* what) {
    static const Library* const library = [&] {
        const char* why = "";
        const Library* found = LoadLibrary<Library>(sonames, &why);
        if (!found) TellMissing(what, why);
        return found;
    }();
    return library;
}

}  // namespace plat::detail
