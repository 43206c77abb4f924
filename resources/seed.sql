-- The seed database a first start copies into place.
-- Declared types: `date` REAL for numeric affinity (it is compared with numbers and '0'),
-- `amount` and `budget` TEXT so money keeps its two decimals and its locale's separator.
-- Every other column the program uses is added at start by the schema upgrade; the two
-- category switches are here already so that some starter categories go without subcategories.

CREATE TABLE tblTransactions(
    ID INTEGER PRIMARY KEY,
    category TEXT,
    subcategory TEXT,
    amount TEXT,
    income TEXT,
    date REAL
);

CREATE TABLE tblCategories(
    ID INTEGER PRIMARY KEY,
    category TEXT,
    income TEXT,
    budget TEXT,
    BudgetON TEXT,
    SubsON TEXT
);

CREATE TABLE tblSubCategories(
    ID INTEGER PRIMARY KEY,
    category TEXT,
    subcategory TEXT,
    income TEXT
);

-- Spend categories: name, budget per period, budgeted, with subcategories.
INSERT INTO tblCategories (category, income, budget, BudgetON, SubsON) VALUES
    ('Auto', '0', '0.00', '1', '1'),
    ('Clothing', '0', '0.00', '1', '0'),
    ('Dining Out', '0', '0.00', '1', '0'),
    ('Entertainment', '0', '0.00', '1', '1'),
    ('Gifts', '0', '0.00', '1', '0'),
    ('Groceries', '0', '0.00', '1', '0'),
    ('Health', '0', '0.00', '1', '1'),
    ('Household', '0', '0.00', '1', '1'),
    ('Personal Care', '0', '0.00', '1', '0'),
    ('Travel', '0', '0.00', '1', '1');

-- Earn categories have no budget.
INSERT INTO tblCategories (category, income, budget, BudgetON, SubsON) VALUES
    ('Salary', '1', NULL, NULL, '0'),
    ('Interest', '1', NULL, NULL, '0'),
    ('Gifts Received', '1', NULL, NULL, '0'),
    ('Other Income', '1', NULL, NULL, '1');

INSERT INTO tblSubCategories (category, subcategory, income) VALUES
    ('Auto', 'Fuel', '0'),
    ('Auto', 'Insurance', '0'),
    ('Auto', 'Maintenance', '0'),
    ('Auto', 'Parking', '0'),
    ('Entertainment', 'Books', '0'),
    ('Entertainment', 'Movies', '0'),
    ('Entertainment', 'Music', '0'),
    ('Entertainment', 'Sports', '0'),
    ('Health', 'Dental', '0'),
    ('Health', 'Doctor', '0'),
    ('Health', 'Pharmacy', '0'),
    ('Household', 'Internet', '0'),
    ('Household', 'Phone', '0'),
    ('Household', 'Rent', '0'),
    ('Household', 'Repairs', '0'),
    ('Household', 'Utilities', '0'),
    ('Travel', 'Lodging', '0'),
    ('Travel', 'Meals', '0'),
    ('Travel', 'Transport', '0'),
    ('Other Income', 'Refunds', '1'),
    ('Other Income', 'Sales', '1');
