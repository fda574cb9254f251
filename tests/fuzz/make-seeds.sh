#!/usr/bin/env bash
# Writes the hand-made seed inputs of the fuzz targets into corpus/<target>/.
# The file loader's seeds are whole configuration files; the test that lays
# them out writes them when given a build folder:
#   tests/fuzz/make-seeds.sh [build]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
CORPUS="$HERE/corpus"

# seed <target> <name> <printf format>: the file's bytes.
seed() {
  mkdir -p "$CORPUS/$1"
  printf "$3" > "$CORPUS/$1/$2"
}

# The port settings of address 2: port 0 protocol 1 at 115200 baud, port 1
# protocol 5 at 7812 baud with the spare word 1.
PORTS='\x02\x00\x01\x00\x00\xC2\x01\x00\x00\x00\x00\x00\x05\x00\x84\x1E\x00\x00\x00\x00\x01\x00'
# Code 7, bytes 1..8, the texts "AB" and "".
TEXTS='\x07\x01\x02\x03\x04\x05\x06\x07\x08\x02\x00AB\x00\x00'

# fuzz_shared_records: an even first byte picks the port settings, an odd
# one the text record.
seed fuzz_shared_records port-settings "\x00$PORTS"
seed fuzz_shared_records byte-text-record "\x01$TEXTS"

# fuzz_unit_replies: the command's number in the target's table (0x80 added:
# asked by the TPZ family's object), then the reply from its status byte 0x64.
U=fuzz_unit_replies
seed $U event-log-info '\x00\x64\x0A\x00\x09\x00'
seed $U tpz-event-log-info '\x01\x64\x05\x00\x04\x00'
# Event 3 at 100000000 s, parameters 10 and 20.
seed $U event-log-entry '\x02\x64\x03\x00\x00\xE1\xF5\x05\x0A\x00\x14\x00'
seed $U tpz-event-log-entry '\x83\x64\x21\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x80'
seed $U firmware-version '\x04\x64\x0D\x00QVDF V5.01.03'
seed $U tpz-firmware-version '\x84\x64\x0A\x00KTPZ 2.10 '
# Name, two words, build 42, hardware type 3.
seed $U firmware-info '\x05\x64\x08\x00QVDF 4.2\x01\x00\x02\x00\x2A\x00\x03\x00'
seed $U schema-version '\x06\x64\x05\x00'
seed $U schema-refused '\x86\x65'
seed $U unit-address '\x07\x64\x00'
seed $U clock '\x08\x64\x80\xB5\x3E\x67'
seed $U run-state-normal '\x09\x64\x11\x11\x00\x00\x00\x00'
seed $U cpld-inputs '\x0A\x64\x01\x10'
seed $U cpld-write '\x0B\x64'
seed $U port-settings "\x0C\x64$PORTS"
seed $U record-182 "\x8D\x64$TEXTS"

# fuzz_reply_match: the request's type (0..3 for types 0, 1, 2, 4) and
# address, then frames: a control byte (bits 0..3 put the header byte the
# reply needs, bit 4 the previous sequence), a 16-bit length and the body.
M=fuzz_reply_match
seed $M command-reply '\x02\x00\x0F\x05\x00\xFE\x00\x00\x02\x64'
# A late reply, one for another address, one of another type, one not for
# the tool, a cut-short header, then the reply.
seed $M dropped-then-reply '\x02\x00\x1F\x05\x00\xFE\x00\x00\x02\x11\x0D\x05\x00\xFE\x09\x00\x02\x22\x07\x05\x00\xFE\x00\x00\x04\x33\x0E\x05\x00\x00\x00\x00\x02\x44\x07\x03\x00\xFE\x00\x00\x0F\x06\x00\x00\x00\x00\x00\x64\x55'
seed $M raw-empty-payload '\x00\x03\x0F\x04\x00\x00\x00\x00\x00'
seed $M raw1-address-255 '\x01\xFF\x0F\x08\x00\x00\x00\x00\x00\x01\x02\x03\x04'
# Flags 0: the data travels plain.
seed $M compressed-plain '\x03\x00\x0F\x07\x00\x00\x00\x00\x00\x00\x64\x11'

# fuzz_settings: settings files.
S=fuzz_settings
seed $S ports-and-comments '# my ports\nCOM3 = /dev/ttyUSB5\n\nQvdMonitor.MWQUser=1\nCOM3=/dev/ttyUSB6\n'
seed $S crlf-lines 'TpzConfig.EditPassword=ABCD\r\nCOM1=/dev/ttyACM0\r\nCOM32 =\t/dev/pts/3\r\nCOM9=\r\n'
seed $S odd-lines '=no key\n  # indented comment = 1\nno equals sign\nCOM40=/dev/x\nkey=value=more\nlast=line without end'

if [ $# -ge 1 ]; then
  PDU_WRITE_FUZZ_SEEDS=1 "$1/tests/qvd/test_qvdf_seed_files" --gtest_brief=1
fi
