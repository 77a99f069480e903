#pragma once
// wx brings GTK with it, but the build has no GTK headers (wx hides the
// toolkit): the few GTK functions used beside wx are taken from the library
// wx has loaded, with the signatures GTK documents.
#include <dlfcn.h>

// Sets fn to the toolkit's function of that name, or to null when there is none.
template <typename Fn>
void LookUpToolkitFunction(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}
