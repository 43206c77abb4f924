#pragma once

// The comma-decimal value of one amount text, in whole cents, as an SQL expression over the column
// or expression `x`. Each text is read by its own separator and keeps its sign: when its third-last
// character is "," that comma becomes the decimal point ("-12,34" is -1234, "-,50" is -50),
// otherwise the text is read by SQLite's text-to-number conversion as before ("12.34" is 1234, a
// text that is no number gives its numeric prefix, or 0). Summing these integers is exact; a figure
// text is made from the sum only at the end, as SQLite's text of sum / 100.0.
#define BRINDLET_CENTS_SQL(x)                                                                                          \
    "CAST(round((CASE substr(" x ",length(" x ")-2,1) WHEN ',' THEN substr(" x ",1,length(" x ")-3) || '.' || "        \
    "substr(" x ",length(" x ")-1,2) ELSE " x " END)*100) AS INTEGER)"

// What the statements use: the same value from the connection's cents() function (db/SqlFunctions.h).
#define BRINDLET_CENTS(x) "cents(" x ")"
