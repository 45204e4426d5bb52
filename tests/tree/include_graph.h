#pragma once
// The graph of a tree's own includes: a header and the source of its name are one node, and an
// edge is an `#include "..."` line whose path, taken from the tree's root, names a file there.

#include <filesystem>
#include <string>
#include <vector>

namespace tree
{

// Every set of nodes of the given folders and the folders below them that include each other
// round a cycle, each set sorted, by node name (the path without its extension); includes of
// files outside the folders are not followed.
std::vector<std::vector<std::string>> FindIncludeCycles(const std::filesystem::path& root,
                                                        const std::vector<std::string>& folders);

} // namespace tree
