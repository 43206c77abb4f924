SELECT Income, reconcile, sum(cents(amount)) Amount FROM tblTransactions WHERE AccountID=? AND Income IN ('0','1') GROUP BY Income, reconcile
