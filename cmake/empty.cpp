// empty.cpp: keeps the builder library non-empty while builder/ has only its main.
