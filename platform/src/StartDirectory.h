// The working directory the program was started in. Names the user gives
// the layer (snapshot paths, a printer file) stay relative to it even after
// a program changes its working directory.
#pragma once
#include <string>

namespace plat::detail {

// path as it is when absolute, else joined to the start directory.
std::string FromStartDirectory(const std::string& path);

}  // namespace plat::detail
