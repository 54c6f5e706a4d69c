#pragma once
// Removes the first '&' of text in place (the rest moves up by one); a text
// without '&', or a null one, is left as it is.
void StripFirstAmpersand(char* text);
