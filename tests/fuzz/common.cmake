pdu_add_fuzzer(fuzz_deframer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_deframer.cpp pdu_common)
pdu_add_fuzzer(fuzz_buffer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_buffer.cpp pdu_common)
# The port-settings and text records both families share.
pdu_add_fuzzer(fuzz_shared_records fuzz_shared_records.cpp pdu_common)
