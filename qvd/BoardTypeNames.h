#pragma once

// Names of the interface board types of a panel, indexed by the panel's
// MainBoardType and by the type of each branch connector.
inline constexpr int kMainBoardTypeCount = 5;
inline constexpr const char* MainBoardTypeNames[kMainBoardTypeCount] = {
    "WKDA A-Side", "WKDA B-Side", "QVD-JXN-G1", "QVD-JXN-G2", "QVDF-JXN",
};

inline constexpr int kConnectorTypeCount = 11;
inline constexpr const char* ConnectorTypeNames[kConnectorTypeCount] = {
    "50A MODULE (Normal)",
    "50A MODULE (Inverted)",
    "QVD-JXN-G1 (Con1)",
    "QVD-JXN-G1 (Con2)",
    "QVD-JXN-G2 (Con1)",
    "QVD-JXN-G2 (Con2)",
    "RETROFIT",
    "QVDF-JXN (Con1)",
    "QVDF-JXN (Con2)",
    "100A MODULE (Normal)",
    "100A MODULE (Inverted)",
};
