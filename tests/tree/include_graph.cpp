/*
 * Finds the groups of files that include each other round a cycle. ReadGraph turns the folders
 * into a graph in two passes, first every node and then the edges between them, and Cycles
 * searches that graph. The graph's keys are ordered and the results sorted, so the order in which
 * the disk lists files does not show.
 */
#include "tests/tree/include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace tree
{
namespace
{

using Graph = std::map<std::string, std::set<std::string>>;

bool IsSource(const fs::path& p)
{
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c";
}

std::string NodeOf(const fs::path& relative)
{
    // "m/sprite.h" and "m/sprite.cpp" both give "m/sprite". Forward slashes make a path from the
    // disk match one written in an include.
    return fs::path(relative).replace_extension().generic_string();
}

Graph ReadGraph(const fs::path& root, const std::vector<std::string>& folders)
{
    Graph graph;
    std::vector<std::pair<std::string, fs::path>> files;
    for (const std::string& folder : folders)
    {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder))
        {
            if (e.is_regular_file() && IsSource(e.path()))
            {
                const std::string node = NodeOf(fs::relative(e.path(), root));
                // Adds the node even if it has no includes: the second pass looks targets up here,
                // and graph.at in Cycles throws on a missing key.
                graph[node];
                files.emplace_back(node, e.path());
            }
        }
    }
    // Anchored to the line's start, so an include behind `//` does not match, nor does one in
    // angle brackets.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& [node, path] : files)
    {
        std::ifstream in(path);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
        {
            if (!std::regex_search(line, m, include) || !fs::is_regular_file(root / m[1].str()))
                continue;
            const std::string target = NodeOf(m[1].str());
            // count, unlike operator[], adds no node for a file outside the folders, so every edge
            // ends at a key. A source's include of its own header is dropped here.
            if (target != node && graph.count(target))
                graph[node].insert(target);
        }
    }
    return graph;
}

// Tarjan's strongly connected components; those of more than one node are the cycles.
std::vector<std::vector<std::string>> Cycles(const Graph& graph)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    // A std::function, since the lambda calls itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph.at(v))
        {
            // An unseen node is visited first; one still on the stack may close a cycle; one
            // already taken off belongs to a finished component and is ignored.
            if (!index.count(w))
            {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            }
            else if (onStack.count(w))
                low[v] = std::min(low[v], index[w]);
        }
        // Only the first node reached of a component keeps low equal to index. If m/board is 0 and
        // m/sprite 1, and each includes the other, sprite's low falls to 0, so it stays on the
        // stack until board takes both off.
        if (low[v] != index[v])
            return;
        std::vector<std::string> component;
        std::string w;
        do
        {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // A single node is no cycle, as ReadGraph keeps no edge from a node to itself.
        if (component.size() > 1)
        {
            std::sort(component.begin(), component.end());
            cycles.push_back(component);
        }
    };
    for (const auto& entry : graph)
        if (!index.count(entry.first))
            visit(entry.first);
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

} // namespace

std::vector<std::vector<std::string>> FindIncludeCycles(const fs::path& root,
                                                        const std::vector<std::string>& folders)
{
    return Cycles(ReadGraph(root, folders));
}

} // namespace tree
