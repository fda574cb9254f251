#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// Names a value-parameterized case after its row's `name`, so the test
// reads as the case it runs instead of its place in the table. A case
// combined from several tables joins its rows' names with underscores.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }

    template <class... Rows>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Rows...>>& info) const
    {
        std::string name;
        std::apply([&name](const Rows&... row) { ((name += (name.empty() ? "" : "_") + std::string(row.name)), ...); },
                   info.param);
        return name;
    }
};
