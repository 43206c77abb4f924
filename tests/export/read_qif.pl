#!/usr/bin/perl
# Reads a QIF file with Finance::QIF and prints its records as JSON, so a test can compare
# every field with the ledger. Texts stay the file's own bytes.
use strict;
use warnings;
use Finance::QIF;
use JSON::PP;

my $qif = Finance::QIF->new(file => $ARGV[0], autodetect => 1);
my @records;
while (my $record = $qif->next) {
    push @records, $record;
}
print JSON::PP->new->latin1->canonical->encode(\@records);
