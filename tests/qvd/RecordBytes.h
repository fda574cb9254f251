#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Buffer.h"
#include "ConfigFileResult.h"
#include "MemFile.h"

// Byte images of records and configuration files, for comparing forms.
using Bytes = std::vector<uint8_t>;

// The bytes writer puts for record.
template <typename Record>
Bytes Put(bool (*writer)(Buffer&, const Record&), const Record& record)
{
    Buffer b(4000);
    EXPECT_TRUE(writer(b, record));
    return Bytes(b.ReadAt(0), b.ReadAt(0) + b.Readable());
}

// The whole file config.Save writes.
template <typename Config>
Bytes SaveBytes(const Config& config)
{
    MemFile file;
    ConfigFileResult why = ConfigFileResult::Ok;
    EXPECT_TRUE(config.Save(file.Fd(), &why)) << ConfigFileResultText(why);
    return file.Bytes();
}
