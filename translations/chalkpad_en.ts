<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProgressPage</name>
    <message numerus="yes">
        <source>; then %n more answer(s) after a wrong one</source>
        <translation>
            <numerusform>; then %n more answer after a wrong one</numerusform>
            <numerusform>; then %n more answers after a wrong one</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressSummaryText</name>
    <message numerus="yes">
        <source>%1 %2 of %n</source>
        <comment>an operation&apos;s known facts of those chosen</comment>
        <translation>
            <numerusform>%1 %2 of %n</numerusform>
            <numerusform>%1 %2 of %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This week: practice on %n day(s), %1</source>
        <translation>
            <numerusform>This week: practice on %n day, %1</numerusform>
            <numerusform>This week: practice on %n days, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
</TS>
