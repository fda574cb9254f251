# Arbitrary bytes as the user's settings file.
pdu_add_fuzzer(fuzz_settings fuzz_settings.cpp pdu_settings)
