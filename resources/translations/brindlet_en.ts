<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts by key, in English: the base every other language falls back on. -->
<TS version="2.1" language="en">
<context>
    <name>Brindlet</name>
    <message>
        <source>Brindlet</source>
        <translation>Brindlet</translation>
    </message>
    <message>
        <source>EarnTitle</source>
        <translation>Earn</translation>
    </message>
    <message>
        <source>SpendTitle</source>
        <translation>Spend</translation>
    </message>
    <message>
        <source>Spend</source>
        <translation>Spend</translation>
    </message>
    <message>
        <source>Earn</source>
        <translation>Earn</translation>
    </message>
    <message>
        <source>Switch Account</source>
        <translation>Switch Account</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Category / Budget</source>
        <translation>Category / Budget</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Subcategory</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Accounts</translation>
    </message>
</context>
</TS>
