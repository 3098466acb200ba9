// The program's windows are added beside this file.
