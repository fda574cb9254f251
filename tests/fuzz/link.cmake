# The request channel on a pseudo-terminal: its reply matching, and the
# replies of the identification, state, clock, event-log and CPLD commands
# and of the shared records, asked by the objects of both families.
add_library(pdu_fuzz_link STATIC FuzzLink.cpp ${PROJECT_SOURCE_DIR}/tests/common/PtyPeer.cpp)
target_include_directories(pdu_fuzz_link PUBLIC . ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(pdu_fuzz_link PUBLIC pdu_common util)
pdu_add_fuzzer(fuzz_reply_match fuzz_reply_match.cpp pdu_fuzz_link)
pdu_add_fuzzer(fuzz_unit_replies fuzz_unit_replies.cpp pdu_fuzz_link pdu_qvd pdu_tpz)
