SELECT AccountID, Income, sum(cents(amount)) Amount FROM tblTransactions WHERE Income IN ('0','1') GROUP BY AccountID, Income
