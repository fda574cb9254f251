# Arbitrary bytes as a QVDF configuration file.
pdu_add_fuzzer(fuzz_qvdf_load fuzz_qvdf_load.cpp pdu_qvd)
