// Id fields that hold upper case only.
#pragma once

class QLineEdit;

// Ids are upper case however they were typed or set; the cursor stays where it was.
void keepUpperCase(QLineEdit* edit);
