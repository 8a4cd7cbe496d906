<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="MultiDirectionalBlur"/>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="4" valueType="int"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Double Exposure 1"/>
    <key name="tags" type="string_array">
      <string value="Double Exposure"/>
    </key>
  </group>
</Marlow2_preset>
