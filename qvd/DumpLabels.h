#pragma once

// The two programs label two panel fields differently in a configuration
// dump: QvdMonitor prints "Reserved2"/"Reserved3", QVDF-Config the names of
// the large-panel fields.
enum class DumpLabels {
    Monitor,
    ConfigTool,
};
