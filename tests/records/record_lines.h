#pragma once

// A keep record as lines of text, and the check of a composed record against
// lines written out by hand from its layout.

#include "records/record.h"
#include "shell/shared_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

inline Lines linesOf(const Record &record)
{
    Lines out;
    for (const QString &line : record.lines()) {
        out.push_back(line.toStdString());
    }
    return out;
}

inline Lines join(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines &p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Compares the record of a code, composed while that code is the current
// plot type, with its expected lines, naming the first line that differs;
// every line, the last included, ends with its line end.
inline void expectRecord(Integer code, const Lines &expected)
{
    SCOPED_TRACE("code " + std::to_string(code));
    Module1.itype = code;
    const Record record = composeRecord(code);
    const Lines got = linesOf(record);
    for (std::size_t k = 0; k < std::min(got.size(), expected.size()); ++k) {
        EXPECT_EQ(got[k], expected[k]) << "line " << k + 1;
    }
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(record.text().endsWith(QLatin1Char('\n')));
}
