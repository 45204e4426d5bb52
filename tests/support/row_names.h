#pragma once
// Names for the rows of a table of cases, so that ctest lists the same readable name for a row
// in every build and a failure says which row broke.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace test_support
{

// gtest allows letters, digits and '_' in a row's name; every other byte becomes '_'.
inline std::string RowName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
    {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok)
            c = '_';
    }
    return name;
}

// Names each row by its case's `name` field.
struct ByName
{
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return RowName(info.param.name);
    }
};

// Names each row by its printed value, for tables of plain numbers or strings.
struct ByValue
{
    template <class Value> std::string operator()(const ::testing::TestParamInfo<Value>& info) const
    {
        return RowName(::testing::PrintToString(info.param));
    }
};

// Prints a row by its case's `name` field, where gtest would otherwise dump the case's bytes.
// gtest finds a printer in the case's own namespace: a table brings this one there with
// `using test_support::PrintTo;` beside its case.
template <class Case>
concept NamedCase = requires(std::ostream& os, const Case& c)
{
    os << c.name;
};

template <NamedCase Case> void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace test_support
