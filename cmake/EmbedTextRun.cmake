# Script half of zelbran_embed_text: writes IN as a byte array named SYMBOL into OUT.
file(READ ${IN} hex HEX)
# Character literals rather than numbers, so that a byte above 0x7F (UTF-8) is no narrowing conversion.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}; edit that file instead.\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = {${bytes}0x00};\n")
