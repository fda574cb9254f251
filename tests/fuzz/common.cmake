pdu_add_fuzzer(fuzz_deframer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_deframer.cpp pdu_common)
pdu_add_fuzzer(fuzz_buffer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_buffer.cpp pdu_common)
